#pragma once
// The main window. Built hidden at start-up (the login shows it) and kept
// until the event loop has ended; the rest of the program reaches it through
// g_pWidget, which start-up sets once the constructor has returned.

#include <QWidget>

namespace Ui {
class Widget;
}

class Widget : public QWidget
{
    Q_OBJECT
public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    // The instance sequence number (names the preview's processes and shared memory).
    void setInstanceSeq(int seq);
    int getInstanceSeq() const;

    // Lets the splice-plan tree build one item per known splice plan.
    void initJointPlanTree();

    // Sets the language combo box (0 Chinese, 1 English) without changing the language.
    void setLanguageIndex(int index);

    // The text of the window's own title label.
    void setWindowTitleText(const QString &text);

    // Returns after ms milliseconds, keeping the event loop running meanwhile.
    void delayMsec(int ms);

private:
    Ui::Widget *ui;
    int m_nInstanceSeq = 0;
};

extern Widget *g_pWidget;
