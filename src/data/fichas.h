#pragma once
// The owner and property rows as plain structs, column for column, with the one reader and
// writer of each: every feature that needs a whole row goes through these.
#include <QDateTime>
#include <QString>
#include <QVariantHash>
#include <optional>

#include "util/moneda.h"

class Database;
class RecordSet;

inline const QString kMandatoRecurrente = QStringLiteral("RCUR");
inline const QString kMandatoUnico = QStringLiteral("OOFF");

// What storing an owner refuses.
inline const QString kPropietarioSinNombre = QStringLiteral("El propietario debe tener un nombre");
inline const QString kPropietarioRepetido = QStringLiteral("Ya existe un propietario con ese nombre");

struct FichaPropietario {
    qint64 ref = 0;   // 0 while the owner is not stored
    QString via, direccion, piso, cp, localidad, nombre, documento_tipo, documento_numero;
    QString banco, sucursal, dc, ccc, telefono_casa, telefono_movil, notas;
    qint64 numero_recibo = 0;
    qint64 sufijo = 0;
    QString datos_banco;
    QString iban, bic, id_acreedor;
    bool operator==(const FichaPropietario&) const = default;
};

struct FichaInmueble {
    qint64 ref = 0;   // 0 while the property is not stored
    QString codref, via, direccion, piso, cp, localidad, arrendador, nom_arrendatario;
    QString doc_arrendatario_tipo, doc_arrendatario_num, nacionalidad_arrendatario;
    QDateTime fecha;
    Moneda renta, iva, irpf, otro_importe1, otro_importe2, otro_importe3;
    QString otro_concepto1, otro_concepto2, otro_concepto3;
    bool is_recibo_banco = false, is_recibo_fisico = false, is_recibo_numerar = false;
    QString banco, sucursal, dc, ccc, telefono_casa, telefono_movil, notas;
    qint64 metros = 0, habitaciones = 0, cocina_ind = 0;
    QString refcatastral, email, direccioninquilino;
    bool is_seleccionado = false;
    int tipo_inmueble = 0;
    QString equipamiento, nota_recibo;
    QString iban, bic, mandato_ref;
    QDateTime mandato_fecha;   // signature
    QString mandato_tipo = kMandatoRecurrente;
    bool mandato_ultimo = false;
    bool operator==(const FichaInmueble&) const = default;
};

// The row the record set is on (or the one being edited). NULL reads as empty, 0 or false;
// a mandate type other than "OOFF" reads as "RCUR".
FichaPropietario LeerPropietario(const RecordSet& rs);
FichaInmueble LeerInmueble(const RecordSet& rs);

// Every column but `ref`, as the record set stores it: amounts in ten-thousandths, flags as
// 0/1, an invalid date as NULL.
QVariantHash ValoresPropietario(const FichaPropietario& d);
QVariantHash ValoresInmueble(const FichaInmueble& d);

// The property stored under `ref`, or nothing.
std::optional<FichaInmueble> InmueblePorRef(Database& db, qint64 ref);
