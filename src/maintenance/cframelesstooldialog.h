#pragma once
// The frameless tool dialogs of the maintenance tools: a translucent window
// whose form draws its own background, title bar and close button. The dialog
// moves when dragged with the left button on its free area: a left press arms
// dragging at the pointer's screen position, every move with the left button
// held moves the window by the pointer's travel, and a press on one of the
// dialog's buttons disarms it.

#include <QDialog>
#include <QList>
#include <QPoint>

class QAbstractButton;
class QFrame;

class CFramelessToolDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CFramelessToolDialog(QWidget *parent = nullptr);

    bool isDragArmed() const { return m_bDragging; }

public slots:
    void stopDrag();

protected:
    // Frameless window with a translucent background and full opacity.
    void applyFramelessWindow(Qt::WindowFlags flags);
    // Background, title-bar and close-button images on the form's parts; the
    // close button's click closes the dialog. Any of them may be null.
    void applyDialogLook(QWidget *background, QFrame *titleFrame, QAbstractButton *closeButton);
    // Button images; a press on them disarms dragging.
    void applyButtonLook(const QList<QAbstractButton *> &buttons);
    // A press on any of these buttons disarms dragging.
    void keepFromDragging(const QList<QAbstractButton *> &buttons);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_ptLast;          // pointer's screen position at the last press or drag step
    bool m_bDragging = false;
};
