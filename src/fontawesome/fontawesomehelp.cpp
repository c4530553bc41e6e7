#include "fontawesome/fontawesomehelp.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

namespace {
namespace fontawesomehelp {

QString &storedFamily()
{
    static QString family;
    return family;
}

} // namespace fontawesomehelp
} // namespace

void initFontAwesome()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fontawesome/fa.ttf"));
    const QStringList fontFamilies = QFontDatabase::applicationFontFamilies(id);
    // The font is part of the compiled resources: without it no icon can be
    // drawn, in release builds as much as in debug ones.
    if (fontFamilies.isEmpty())
        qFatal("ASSERT: \"fontFamilies.size() > 0\" in file fontawesome/fontawesomehelp.cpp");
    fontawesomehelp::storedFamily() = fontFamilies.first();
}

const QString &fontAwesomeFamily()
{
    return fontawesomehelp::storedFamily();
}

QString fontAwesomeIconText(QChar code)
{
    return QString(code);
}
