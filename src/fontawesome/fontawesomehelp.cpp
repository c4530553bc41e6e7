#include "fontawesome/fontawesomehelp.h"

#include <QFontDatabase>
#include <QStringList>

QString &fontAwesomeFamily()
{
    static QString family;
    return family;
}

void initFontAwesome(QString &family)
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fontawesome/fa.ttf"));
    const QStringList fontFamilies = QFontDatabase::applicationFontFamilies(id);
    Q_ASSERT_X(fontFamilies.size() > 0, "initFontAwesome", "fontFamilies.size() > 0");
    if (!fontFamilies.isEmpty())
        family = fontFamilies.first();
}
