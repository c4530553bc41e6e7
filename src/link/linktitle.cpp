/*
 * Joins product, version and separator untranslated, then the state word translated within its own
 * context.
 */
#include "link/linktitle.h"

#include <QCoreApplication>

namespace LinkTitle {

QString text(const StateWord &word)
{
    return QLatin1String(kProduct) + QLatin1String(kVersion) + QLatin1String(kSeparator)
           + QCoreApplication::translate(word.context, word.source);
}

} // namespace LinkTitle
