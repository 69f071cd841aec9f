#pragma once
#include <QSet>
#include <QStringList>

#include "data/fichas.h"
#include "util/nif.h"

class CPropietarioSet;

inline const QString kPreguntaBorrarPropietario = QStringLiteral(
    "Va a borrar este propietario y todos sus inmuebles  y recibos, \u00BFEstá seguro?");

// Street types offered by the owner and property forms, in this order.
const QStringList& ListaVias();
const QStringList& ListaDocumentosPropietario();

// NormalizarDocumento (util/nif.h): the identity number without separators, in capitals.
// The check digits to show and store: "**" when an account is given and does not verify.
QString MarcarDc(const QString& banco, const QString& sucursal, const QString& dc,
                 const QString& ccc);
// The columns of a bank account, the four Spanish fields, IBAN and BIC: stored together,
// since the check digits and the IBAN follow the rest.
const QSet<QString>& ColumnasCuenta();
// The owner as it is stored: document normalised, a failed account marked.
FichaPropietario NormalizarPropietario(FichaPropietario d);
// True when the form should remind the user to give an account for direct debits.
bool FaltaCuentaPropietario(const FichaPropietario& d);

// The owner with `nombre`, compared without regard to case or Spanish accents.
std::optional<FichaPropietario> BuscarPropietario(Database& db, const QString& nombre);
// Every owner name, sorted as the user reads them.
QStringList NombresPropietarios(Database& db);

// Stores the owner the form holds. A new one (ref 0) is stored whole; a stored one, which
// `rs` is editing, gets only the columns in `cambiados` (the fields the user changed; its
// name never changes). Throws, with nothing written, on an empty or repeated name and on a
// row another program changed meanwhile (RowChangedError). Returns the owner as stored.
FichaPropietario GuardarCambiosPropietario(CPropietarioSet& rs, const FichaPropietario& d,
                                           const QSet<QString>& cambiados);
// The owner `rs` is on, with its receipts, staged receipts and properties: all or nothing.
void BorrarPropietarioActual(CPropietarioSet& rs);
