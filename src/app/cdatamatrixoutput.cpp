#include "app/cdatamatrixoutput.h"

CDataMatrixOutput::CDataMatrixOutput(QObject *parent)
    : QObject(parent),
      currentColor(199, 221, 235),
      previewColor(235, 245, 251),
      font(tr("song typeface"), 12, QFont::Normal, false),
      textFormat(QSharedPointer<QTextCharFormat>::create())
{
    textFormat->setFont(font);
}

void CDataMatrixOutput::copyPictureValues(const CDataMatrixOutput &other)
{
    bright = other.bright;
    contrast = other.contrast;
    saturation = other.saturation;
    sharp = other.sharp;
    red = other.red;
    green = other.green;
    blue = other.blue;
}
