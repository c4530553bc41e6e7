#pragma once
// An accordion panel: a column of title buttons, each followed by its page;
// exactly one page is open at a time. Plain buttons (such as a "Save" button)
// may stand in the column too; they have no page and never become active.
// The look comes from a style sheet that selects on the buttons' dynamic
// properties "drawer_type" and "active".

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

class Drawer : public QWidget
{
    Q_OBJECT
public:
    // The style sheet used whenever setDrawerStyle() is given an empty text.
    static const QString &defaultDrawerStyle();

    explicit Drawer(QWidget *parent = nullptr);
    ~Drawer() override;

    // Appends a title button and its page and opens that page.
    void addItem(QPushButton *button, QWidget *page);
    // As above with a new title button "New Widget Title".
    void addItem(QWidget *page);
    // Appends a plain button; the caller connects its clicked() itself.
    void addButton(QPushButton *button);
    // Sets styleSheet as the drawer's style sheet, the default one when empty.
    void setDrawerStyle(const QString &styleSheet);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void sl_btnClicked();

private:
    void prepareButton(QPushButton *button);

    QVBoxLayout *m_pLayout = nullptr;
    QList<QPushButton *> m_listButtons;
    QList<QWidget *> m_listPages;
    QMap<QPushButton *, QWidget *> m_mapPages;
};
