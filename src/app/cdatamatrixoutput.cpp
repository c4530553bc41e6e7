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
