#include "data/fichas.h"

#include "data/campos.h"
#include "data/record_sets.h"

namespace {

#define P(columna) CAMPO(FichaPropietario, columna)
#define I(columna) CAMPO(FichaInmueble, columna)

const Campos<FichaPropietario>& CamposPropietario()
{
    static const Campos<FichaPropietario> c{
        {P(via), P(direccion), P(piso), P(cp), P(localidad), P(nombre), P(documento_tipo),
         P(documento_numero), P(banco), P(sucursal), P(dc), P(ccc), P(telefono_casa),
         P(telefono_movil), P(notas), P(datos_banco), P(iban), P(bic), P(id_acreedor)},
        {},
        {P(numero_recibo), P(sufijo)},
        {},
        {}};
    return c;
}

const Campos<FichaInmueble>& CamposInmueble()
{
    static const Campos<FichaInmueble> c{
        {I(codref), I(via), I(direccion), I(piso), I(cp), I(localidad), I(arrendador),
         I(nom_arrendatario), I(doc_arrendatario_tipo), I(doc_arrendatario_num),
         I(nacionalidad_arrendatario), I(otro_concepto1), I(otro_concepto2), I(otro_concepto3),
         I(banco), I(sucursal), I(dc), I(ccc), I(telefono_casa), I(telefono_movil), I(notas),
         I(refcatastral), I(email), I(direccioninquilino), I(equipamiento), I(nota_recibo),
         I(iban), I(bic), I(mandato_ref), I(mandato_tipo)},
        {I(renta), I(iva), I(irpf), I(otro_importe1), I(otro_importe2), I(otro_importe3)},
        {I(metros), I(habitaciones), I(cocina_ind)},
        {I(is_recibo_banco), I(is_recibo_fisico), I(is_recibo_numerar), I(is_seleccionado),
         I(mandato_ultimo)},
        {I(fecha), I(mandato_fecha)}};
    return c;
}

#undef I
#undef P

}  // namespace

FichaPropietario LeerPropietario(const RecordSet& rs)
{
    FichaPropietario d;
    d.ref = rs.integer(QStringLiteral("ref"));
    LeerCampos(rs, CamposPropietario(), d);
    return d;
}

FichaInmueble LeerInmueble(const RecordSet& rs)
{
    FichaInmueble d;
    d.ref = rs.integer(QStringLiteral("ref"));
    LeerCampos(rs, CamposInmueble(), d);
    d.tipo_inmueble = int(rs.integer(QStringLiteral("tipo_inmueble")));
    if (d.mandato_tipo != kMandatoUnico)
        d.mandato_tipo = kMandatoRecurrente;
    return d;
}

QVariantHash ValoresPropietario(const FichaPropietario& d)
{
    return ValoresCampos(d, CamposPropietario());
}

QVariantHash ValoresInmueble(const FichaInmueble& d)
{
    QVariantHash v = ValoresCampos(d, CamposInmueble());
    v.insert(QStringLiteral("tipo_inmueble"), qint64(d.tipo_inmueble));
    return v;
}

std::optional<FichaInmueble> InmueblePorRef(Database& db, qint64 ref)
{
    // Ordered by ref: the browsing index would only cost a sort for one row.
    CInmuebleSet set(&db, QString(), QStringLiteral("ref"));
    set.setFilter(QStringLiteral("ref = ?1"), {ref});
    if (!set.hasCurrent())
        return std::nullopt;
    return LeerInmueble(set);
}
