#include "app/cdatamatrixoutput.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The look a new record starts with. Making the font's text format costs
// more than the rest of a record, and a project makes thousands of records
// with the same look, so the GUI thread makes it once per translated family
// and each record takes a copy (the values are shared until one changes).
struct DefaultLook
{
    QString family;
    QFont font;
    QTextCharFormat format;
};

DefaultLook makeLook(const QString &family)
{
    DefaultLook look;
    look.family = family;
    look.font = QFont(family, 12, QFont::Normal, false);
    look.format.setFont(look.font);
    return look;
}

DefaultLook defaultLook()
{
    const QString family = CDataMatrixOutput::tr("song typeface");
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return makeLook(family);
    // Never destroyed: a font must not outlive the application's font database.
    static DefaultLook *shared = nullptr;
    if (!shared)
        shared = new DefaultLook(makeLook(family));
    else if (shared->family != family)
        *shared = makeLook(family);
    return *shared;
}

} // namespace

CDataMatrixOutput::CDataMatrixOutput(QObject *parent)
    : QObject(parent),
      currentColor(199, 221, 235),
      previewColor(235, 245, 251)
{
    const DefaultLook look = defaultLook();
    font = look.font;
    textFormat = QSharedPointer<QTextCharFormat>::create(look.format);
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
