#pragma once
// Pictures drawn in code (icons, backgrounds), so that no image file has to ship with them.
#include <QImage>
#include <functional>

class QPainter;

// A transparent square image `lado` pixels wide; `pintar` draws on it, antialiased, in a
// grid `unidades` wide whatever the size asked for.
QImage ImagenCuadrada(int lado, qreal unidades, const std::function<void(QPainter&)>& pintar);
