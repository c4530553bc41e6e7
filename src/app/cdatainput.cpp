#include "app/cdatainput.h"

CDataInput::CDataInput(QObject *parent)
    : QObject(parent),
      name(tr("NoName")),
      mcuVersion(QStringLiteral("Ver0.0")),
      fpgaVersion(QStringLiteral("Ver0.0")),
      resolution(tr("noinput")),
      textColor(Qt::black)
{
}
