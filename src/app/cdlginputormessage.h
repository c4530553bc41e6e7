#pragma once
// The program-wide modal box: tells the operator something (kind 2), asks a
// yes/no question (kind 0) or asks for one line of text (kind 1; any other
// kind behaves like 1). Built on the caller's stack and run with exec():
// exec() returns 0 when the box was closed through Yes and 1 otherwise
// (Cancel, the close button, Escape, the window system). After exec()
// returns, okPressed tells whether Yes closed it and enteredText holds the
// line's text (empty unless Yes closed it).

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class CDlgInputOrMessage : public QDialog
{
    Q_OBJECT
public:
    enum Kind { Question = 0, Input = 1, Information = 2 };

    CDlgInputOrMessage(int kind, const QString &title, const QString &text,
                       const QString &defaultText, QWidget *parent = nullptr);
    ~CDlgInputOrMessage() override;

    bool okPressed = false;
    QString enteredText;

    // The label of the message text, for a caller that gives it its own look.
    QLabel *messageLabel() const { return m_pLabelText; }

public slots:
    // Every way of closing the box other than Yes answers like Cancel.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Opens centred over the window it speaks for (windowSpokenFor()), where
    // the window system has that window, unless the caller has placed the
    // box itself.
    void showEvent(QShowEvent *event) override;

private slots:
    void on_btnOK_click();
    void on_btnCancel_click();
    void button_pressed();

private:
    bool hasInputLine() const;
    void layoutFrame();
    // The parent's window when it is shown; otherwise the window the
    // operator works in (the active window, or the open modal dialog); null
    // when there is none.
    QWidget *windowSpokenFor() const;

    QLabel *m_pLabelText = nullptr;
    QLabel *m_pLabelHint = nullptr;
    QLineEdit *m_pLineEdit = nullptr;
    QPushButton *m_pBtnOK = nullptr;
    QPushButton *m_pBtnCancel = nullptr;
    QWidget *m_pBackground = nullptr;
    QFrame *m_pTitleFrame = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    int m_nLastX = 0;
    int m_nLastY = 0;
    bool m_bDragArmed = true;
    int m_nKind = Input;
};
