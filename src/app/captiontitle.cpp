#include "app/captiontitle.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {
namespace captiontitle {

const char kFollowerName[] = "captionTitleFollower";

// Lives as a child of the window and watches the caption label. A change of
// language reaches the label after the dialog's own handler has set the
// caption's new text, so the label's event is the moment to take it; a show
// takes whatever the caption says at that time.
class CaptionFollower : public QObject
{
public:
    CaptionFollower(QWidget *window, QLabel *caption) : QObject(window), m_window(window), m_caption(caption)
    {
        setObjectName(QLatin1String(kFollowerName));
        window->installEventFilter(this);
        caption->installEventFilter(this);
        apply();
    }

    // Null while the label is being destroyed.
    QLabel *caption() const { return qobject_cast<QLabel *>(m_caption.data()); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((watched == m_window.data() && event->type() == QEvent::Show)
            || (watched == m_caption.data() && event->type() == QEvent::LanguageChange))
            apply();
        return false;
    }

private:
    void apply()
    {
        const QLabel *label = caption();
        if (!m_window || !label)
            return;
        const QString text = CaptionTitle::titleOf(label->text());
        if (!text.isEmpty() && m_window->windowTitle() != text)
            m_window->setWindowTitle(text);
    }

    QPointer<QWidget> m_window;
    // Held as a plain object: events reach the filter while the label is
    // being destroyed, when it is no label any more.
    QPointer<QObject> m_caption;
};

CaptionFollower *followerOf(const QWidget *window)
{
    return window ? static_cast<CaptionFollower *>(window->findChild<QObject *>(
                        QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

} // namespace captiontitle
} // namespace

namespace CaptionTitle {

void follow(QWidget *window, QLabel *caption)
{
    if (!window || !caption)
        return;
    delete captiontitle::followerOf(window);
    new captiontitle::CaptionFollower(window, caption);
}

QLabel *captionOf(const QWidget *window)
{
    const captiontitle::CaptionFollower *follower = captiontitle::followerOf(window);
    return follower ? follower->caption() : nullptr;
}

QString titleOf(const QString &captionText)
{
    QString text = captionText.simplified();
    // A caption that introduces what follows ("Parameter setting:") names
    // the window without its colon.
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text;
}

} // namespace CaptionTitle
