#pragma once
// An accordion panel: title buttons, each followed by its page; exactly one
// page is open at a time. Plain buttons (no page) sit below the items.

#include <QList>
#include <QMap>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

class Drawer : public QWidget
{
    Q_OBJECT
public:
    explicit Drawer(QWidget *parent = nullptr);

    // Appends a title button and its page and opens the page.
    void addItem(QPushButton *button, QWidget *page);
    // Appends a button without a page; the caller connects its clicked().
    void addButton(QPushButton *button);
    // An empty text applies the default drawer style.
    void setDrawerStyle(const QString &style);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void sl_btnClicked();

private:
    QVBoxLayout *m_pLayout;
    QList<QPushButton *> m_buttons;
    QList<QWidget *> m_pages;
    QMap<QPushButton *, QWidget *> m_pageOfButton;
};
