#pragma once
// The ribbon's tool button: text under the icon and four state images
// (normal, hover, checked, disabled) swapped into its icon.

#include <QPixmap>
#include <QToolButton>

class CToolBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CToolBarButton(QWidget *parent = nullptr);

    // Loads path and its "_hover", "_checked" and "_disabled" variants;
    // the icon shown does not change.
    void loadIconSet(const QString &path);
    void setButtonChecked(bool checked);
    void setButtonDisabled(bool disabled);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setIconEntries(const QPixmap &offImage, const QPixmap &onImage = QPixmap());

    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_checked;
    QPixmap m_disabled;
};
