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

bool CDataInput::hasSignal() const
{
    return resolution != QLatin1String("noinput") && resolution != tr("noinput");
}
