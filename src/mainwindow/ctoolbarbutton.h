#pragma once
// The ribbon's tool button: text under the icon and four state images
// (normal, hover, checked, disabled) swapped into the icon as the pointer
// enters and leaves and as the checked and disabled states change.

#include <QPixmap>
#include <QString>
#include <QToolButton>

class CToolBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CToolBarButton(QWidget *parent = nullptr);

    // Loads "<name>.png" as the normal image and "<name>_hover.png",
    // "<name>_checked.png", "<name>_disabled.png" beside it. A missing image
    // stays null and never changes the icon. The icon shown now is kept
    // until the next state change or pointer movement.
    void loadIconSet(const QString &normalImagePath);
    void setButtonChecked(bool checked);
    void setButtonDisabled(bool disabled);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Writes the disabled image and then the given normal-mode images into
    // the icon; a null image writes nothing.
    void writeIcon(const QPixmap &offImage, const QPixmap &onImage = QPixmap());

    QPixmap m_pixNormal;
    QPixmap m_pixHover;
    QPixmap m_pixChecked;
    QPixmap m_pixDisabled;
};
