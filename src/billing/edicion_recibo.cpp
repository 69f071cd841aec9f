#include "billing/edicion_recibo.h"

#include "data/campos.h"
#include "data/database.h"
#include "data/record_sets.h"
#include "data/emision.h"
#include "util/cuentas.h"
#include "util/iban.h"
#include "util/errores.h"

void PrepararEdicionRecibo(Database& db, qint64 ref)
{
    Transaction tx(db);
    VaciarEmision(db);
    if (CopiarRecibosAEmision(db, QList<qint64>{ref}) == 0)
        throw UserError(QStringLiteral("El recibo %1 no existe.").arg(ref));
    tx.commit();
}

namespace {

#define E(columna) CAMPO(ReciboEmision, columna)

const Campos<ReciboEmision>& CamposReciboEmision()
{
    static const Campos<ReciboEmision> c{
        {E(direccion), E(piso), E(arrendador), E(nom_arrendatario), E(doc_arrendatario_tipo),
         E(doc_arrendatario_num), E(codref), E(notas), E(banco), E(sucursal), E(dc), E(ccc),
         E(otro_concepto1), E(otro_concepto2), E(otro_concepto3)},
        {},
        {E(numero_recibo)},
        {E(is_recibo_numerar), E(is_recibo_banco), E(is_recibo_fisico)},
        {E(fecha_facturacion), E(fecha_cobro)}};
    return c;
}

#undef E

}  // namespace

ReciboEmision LeerReciboEmision(Database& db, qint64 ref)
{
    CEmisionReciboSet set(&db);
    set.setFilter(QStringLiteral("ref = ?1"), {ref});
    if (!set.hasCurrent())
        throw UserError(QStringLiteral("El recibo %1 no está preparado para editarse.").arg(ref));
    ReciboEmision r;
    r.ref = ref;
    LeerCampos(set, CamposReciboEmision(), r);
    const auto m = [&set](const char* columna) { return set.money(QString::fromLatin1(columna)); };
    r.importes = {m("renta"), m("otro_importe1"), m("otro_importe2"), m("otro_importe3"), m("iva"), m("irpf")};
    return r;
}

void GuardarReciboEmision(Database& db, const ReciboEmision& r)
{
    auto texto = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    Statement(db, "UPDATE emision_recibo SET codref = ?2, renta = ?3, otro_importe1 = ?4,"
                  " otro_importe2 = ?5, otro_importe3 = ?6, iva = ?7, irpf = ?8,"
                  " otro_concepto1 = ?9, otro_concepto2 = ?10, otro_concepto3 = ?11,"
                  " banco = ?12, sucursal = ?13, dc = ?14, ccc = ?15, notas = ?16,"
                  " doc_arrendatario_num = ?17, doc_arrendatario_tipo = ?18,"
                  " is_recibo_numerar = ?19, is_recibo_banco = ?20, is_recibo_fisico = ?21"
                  " WHERE ref = ?1")
        .bind(1, r.ref).bind(2, texto(r.codref))
        .bind(3, r.importes.renta).bind(4, r.importes.otro_importe1)
        .bind(5, r.importes.otro_importe2).bind(6, r.importes.otro_importe3)
        .bind(7, r.importes.iva).bind(8, r.importes.irpf)
        .bind(9, texto(r.otro_concepto1)).bind(10, texto(r.otro_concepto2))
        .bind(11, texto(r.otro_concepto3))
        .bind(12, texto(r.banco)).bind(13, texto(r.sucursal)).bind(14, texto(r.dc))
        .bind(15, texto(r.ccc)).bind(16, texto(r.notas))
        .bind(17, texto(r.doc_arrendatario_num)).bind(18, texto(r.doc_arrendatario_tipo))
        .bind(19, r.is_recibo_numerar).bind(20, r.is_recibo_banco).bind(21, r.is_recibo_fisico)
        .run();
    if (db.changes() == 0)
        throw UserError(QStringLiteral("El recibo %1 no está preparado para editarse.").arg(r.ref));
    // The IBAN follows the account the form stored.
    Statement st(db, "SELECT COALESCE(iban,'') FROM emision_recibo WHERE ref = ?1");
    st.bind(1, r.ref);
    const QString antes = st.next() ? st.text(0) : QString();
    const CuentaBancaria c = ArmonizarCuenta({Ccc{r.banco, r.sucursal, r.dc, r.ccc}, antes}, false);
    if (c.iban != antes)
        Statement(db, "UPDATE emision_recibo SET iban = ?2 WHERE ref = ?1").bind(1, r.ref).bind(2, c.iban).run();
}

void EscribirEmisionEnRecibo(Database& db, bool revision)
{
    // Address, owner, dates, state, collection date and tenant address are not editable and
    // are not copied back; the cadastral reference and receipt note only after a review.
    db.exec(QStringLiteral(
        "UPDATE recibo SET %1renta = e.renta, nom_arrendatario = e.nom_arrendatario,"
        " doc_arrendatario_tipo = e.doc_arrendatario_tipo,"
        " doc_arrendatario_num = e.doc_arrendatario_num, iva = e.iva, irpf = e.irpf,"
        " otro_importe1 = e.otro_importe1, otro_importe2 = e.otro_importe2,"
        " otro_importe3 = e.otro_importe3, otro_concepto1 = e.otro_concepto1,"
        " otro_concepto2 = e.otro_concepto2, otro_concepto3 = e.otro_concepto3,"
        " is_recibo_banco = e.is_recibo_banco, is_recibo_fisico = e.is_recibo_fisico,"
        " is_recibo_numerar = e.is_recibo_numerar, banco = e.banco, sucursal = e.sucursal,"
        " dc = e.dc, ccc = e.ccc, notas = e.notas, numero_recibo = e.numero_recibo,"
        " codref = e.codref, iban = e.iban, bic = e.bic, mandato_ref = e.mandato_ref,"
        " mandato_fecha = e.mandato_fecha FROM emision_recibo AS e WHERE recibo.ref = e.ref")
                .arg(revision ? QStringLiteral("nota_recibo = e.nota_recibo, refcatastral = e.refcatastral, ")
                              : QString()));
}

void NormalizarReciboEmision(ReciboEmision& r)
{
    for (Moneda* m : {&r.importes.renta, &r.importes.otro_importe1, &r.importes.otro_importe2,
                      &r.importes.otro_importe3, &r.importes.iva, &r.importes.irpf})
        *m = RedondearCentimos(*m);
    if (!r.ccc.isEmpty() && !ValidarCcc(r.banco, r.sucursal, r.dc, r.ccc))
        r.dc = kDcErroneo;
}
