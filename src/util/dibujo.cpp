#include "util/dibujo.h"

#include <QPainter>

QImage ImagenCuadrada(int lado, qreal unidades, const std::function<void(QPainter&)>& pintar)
{
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(lado / unidades, lado / unidades);
    pintar(p);
    return img;
}
