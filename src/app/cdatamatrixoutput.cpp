#include "app/cdatamatrixoutput.h"

#include "app/keptfont.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>

#include <atomic>

namespace {
namespace cdatamatrixoutput {

std::atomic<int> g_live{0};

// The kept font and formats below belong to the GUI thread.
bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The font a new record starts with. A project makes thousands of records
// with the same look, so the GUI thread makes it once per translated family
// and each record takes a copy (shared until one changes).
QFont defaultFont()
{
    const QString family = CDataMatrixOutput::tr("song typeface");
    if (!onGuiThread())
        return QFont(family, 12, QFont::Normal, false);
    // Never destroyed: a font must not outlive the application's font database.
    static CKeptFont *kept = new CKeptFont(12, QFont::Normal);
    return kept->of(family);
}

} // namespace cdatamatrixoutput
} // namespace

CDataMatrixOutput::CDataMatrixOutput(QObject *parent)
    : QObject(parent),
      currentColor(199, 221, 235),
      previewColor(235, 245, 251),
      font(cdatamatrixoutput::defaultFont()),
      textFormat(QSharedPointer<QTextCharFormat>::create(formatWithFont(font)))
{
    ++cdatamatrixoutput::g_live;
}

CDataMatrixOutput::~CDataMatrixOutput()
{
    --cdatamatrixoutput::g_live;
}

int CDataMatrixOutput::liveCount()
{
    return cdatamatrixoutput::g_live.load();
}

QTextCharFormat CDataMatrixOutput::formatWithFont(const QFont &font)
{
    QTextCharFormat format;
    if (!cdatamatrixoutput::onGuiThread()) {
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
    // Never destroyed, as the default font above.
    static QList<Kept> *kept = new QList<Kept>;
    for (int i = 0; i < kept->size(); ++i) {
        if (kept->at(i).font == font) {
            if (i > 0)
                kept->move(i, 0);
            return kept->first().format;
        }
    }
    format.setFont(font);
    kept->prepend({font, format});
    if (kept->size() > 4)
        kept->removeLast();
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
