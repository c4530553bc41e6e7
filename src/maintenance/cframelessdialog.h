#pragma once
// The frameless tool dialogs of the maintenance tools: a translucent window
// whose form draws its own background (`widget`), title bar (`frame`) and
// close button (`btnCloseDialog`). The dialog moves when dragged with the left
// button on its free area: a left press arms dragging at the pointer's screen
// position, every move with the left button held moves the window by the
// pointer's travel, and button_pressed() (connected to the pressed() signals
// of the form's buttons) disarms it.

#include <QDialog>
#include <QPoint>

#include <initializer_list>

class QAbstractButton;

class CFramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CFramelessDialog(QWidget *parent = nullptr);

    bool isDragging() const { return m_bDragging; }

public slots:
    void button_pressed();

protected:
    // After the form is set up: draws the background, title bar and close
    // button of the form, and the image buttons in imageButtons.
    void applyFrameLooks(std::initializer_list<QAbstractButton *> imageButtons = {});
    // Connects the buttons' pressed() to button_pressed().
    void disarmDragOnPress(std::initializer_list<QAbstractButton *> buttons);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPos;        // pointer's screen position at the last press or drag step
    bool m_bDragging = false;
};
