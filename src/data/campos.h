#pragma once
// A struct that mirrors a table, described once as a list of its columns by member type: the
// same list reads a row of a record set into the struct and turns the struct back into the
// values a record set stores. Each column is named as its member (CAMPO).
#include <QDateTime>
#include <QVariantHash>
#include <utility>
#include <vector>

#include "data/database.h"
#include "data/record_set.h"
#include "util/moneda.h"

template <class Fila>
struct Campos {
    std::vector<std::pair<const char*, QString Fila::*>> textos;
    std::vector<std::pair<const char*, Moneda Fila::*>> importes;
    std::vector<std::pair<const char*, qint64 Fila::*>> enteros;
    std::vector<std::pair<const char*, bool Fila::*>> marcas;
    std::vector<std::pair<const char*, QDateTime Fila::*>> fechas;
};

#define CAMPO(Fila, columna) std::pair{#columna, &Fila::columna}

// The listed columns of the current row; NULL reads as empty, 0 or false.
template <class Fila>
void LeerCampos(const RecordSet& rs, const Campos<Fila>& c, Fila& d)
{
    const auto col = [](const char* nombre) { return QString::fromLatin1(nombre); };
    for (const auto& [nombre, m] : c.textos)
        d.*m = rs.text(col(nombre));
    for (const auto& [nombre, m] : c.importes)
        d.*m = rs.money(col(nombre));
    for (const auto& [nombre, m] : c.enteros)
        d.*m = rs.integer(col(nombre));
    for (const auto& [nombre, m] : c.marcas)
        d.*m = rs.boolean(col(nombre));
    for (const auto& [nombre, m] : c.fechas)
        d.*m = rs.dateTime(col(nombre));
}

// The listed columns as stored: amounts in ten-thousandths, flags 0/1, an invalid date NULL.
template <class Fila>
QVariantHash ValoresCampos(const Fila& d, const Campos<Fila>& c)
{
    const auto col = [](const char* nombre) { return QString::fromLatin1(nombre); };
    QVariantHash v;
    for (const auto& [nombre, m] : c.textos)
        v.insert(col(nombre), d.*m);
    for (const auto& [nombre, m] : c.importes)
        v.insert(col(nombre), (d.*m).Diezmilesimas());
    for (const auto& [nombre, m] : c.enteros)
        v.insert(col(nombre), d.*m);
    for (const auto& [nombre, m] : c.marcas)
        v.insert(col(nombre), qint64(d.*m));
    for (const auto& [nombre, m] : c.fechas)
        v.insert(col(nombre), (d.*m).isValid() ? QVariant(DateTimeToSql(d.*m)) : QVariant());
    return v;
}
