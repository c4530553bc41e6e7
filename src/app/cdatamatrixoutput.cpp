#include "app/cdatamatrixoutput.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>

namespace {

// The kept formats below belong to the GUI thread.
bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

CDataMatrixOutput::CDataMatrixOutput(QObject *parent)
    : QObject(parent),
      currentColor(199, 221, 235),
      previewColor(235, 245, 251),
      font(tr("song typeface"), 12, QFont::Normal, false),
      textFormat(QSharedPointer<QTextCharFormat>::create(formatWithFont(font)))
{
}

QTextCharFormat CDataMatrixOutput::formatWithFont(const QFont &font)
{
    QTextCharFormat format;
    if (!onGuiThread()) {
        format.setFont(font);
        return format;
    }
    // Setting a format's font sets each of its properties one by one, so the
    // formats of the last few fonts (a record's default one and the fonts a
    // project stores) are kept, the latest first.
    struct Kept
    {
        QFont font;
        QTextCharFormat format;
    };
    static QList<Kept> kept;
    for (int i = 0; i < kept.size(); ++i) {
        if (kept.at(i).font == font) {
            if (i > 0)
                kept.move(i, 0);
            return kept.first().format;
        }
    }
    format.setFont(font);
    kept.prepend({font, format});
    if (kept.size() > 4)
        kept.removeLast();
    return format;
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
