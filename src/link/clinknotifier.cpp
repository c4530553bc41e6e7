/*
 * Carries the link layer's signals to the main window through one lazily created object, and keeps
 * the last link-state word so the title can be rebuilt in the current language.
 */
#include "link/clinknotifier.h"

#include "app/globals.h"

#include <QCoreApplication>

CLinkNotifier::CLinkNotifier() = default;

CLinkNotifier *CLinkNotifier::instance()
{
    static CLinkNotifier *notifier = [] {
        auto *n = new CLinkNotifier;
        if (QCoreApplication *app = QCoreApplication::instance())
            n->moveToThread(app->thread());
        return n;
    }();
    return notifier;
}

void CLinkNotifier::clearLinkCardType()
{
    g_nLinkCardType = 0;
    emit si_updateLinkCardType(0);
}

void CLinkNotifier::showLinkState(const LinkTitle::StateWord &word)
{
    m_stateWord = word;
    emit si_setWindowTitleText(LinkTitle::text(word));
}

QString CLinkNotifier::linkTitleText() const
{
    // The result is empty until showLinkState has stored a word with a source.
    return m_stateWord.source ? LinkTitle::text(m_stateWord) : QString();
}
