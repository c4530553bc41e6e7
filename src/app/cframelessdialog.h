#pragma once
// The base of the program's own frameless dialogs: the shared look (dialog
// background, title-bar image, close button) and window dragging. A left
// press on the dialog's background arms dragging, moving with the left button
// held moves the dialog by the pointer's travel, and a press on one of the
// dialog's buttons disarms it, so pressing a button never drags the window.
//
// Where a frameless window stands: a window manager frames a newly shown
// window while the program goes on, and the toolkit can take the window's
// position from a moment the frame did not stand where it stands since
// (under openbox the screen's top-left corner). Everything placed from the
// window (its message boxes, dragging, pop-ups) would then start from there
// for as long as the window stays open. These dialogs, and the message box
// for whatever window it speaks for, ask the window system where the window
// is and put the toolkit right.

#include <QDialog>
#include <QList>
#include <QPoint>

class QAbstractButton;
class QFrame;
class QLabel;

class CFramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CFramelessDialog(QWidget *parent = nullptr);

    // Whether a left press has armed dragging (for the dialogs' owners and tests).
    bool isDragArmed() const { return m_bDragging; }

    // The one look of a caption on the title-bar image, for every dialog
    // that draws that title bar, on this base or not: white, 9 points, not
    // bold, which reads on the whole of the bar's gradient (at least 4.5:1).
    // Texts on the dialog's panel keep the dialogs' blue.
    static void applyCaptionLook(QLabel *caption);

    // Where the window system has the shown top-level window elsewhere than
    // the toolkit takes it to be, the toolkit takes the window system's
    // place; the window itself does not move. Nothing changes where the
    // window system cannot be asked (no X11 display).
    static void confirmPosition(QWidget *window);
    // confirmPosition at every showing of window, once the window system
    // shows it.
    static void confirmPositionAtEachShowing(QWidget *window);

public slots:
    // Disarms dragging until the next left press on the background.
    void stopDrag();

protected:
    // Frameless window with a translucent background (only the widgets that
    // paint show) and full opacity; windowFlags are used as they stand.
    void applyFramelessWindow(Qt::WindowFlags flags);
    // The shared look on the form's parts: background image on background,
    // title-bar image on titleFrame, close images on closeButton, whose click
    // closes (rejects) the dialog. Any of them may be null. When the title
    // bar holds one label, that is the caption: it takes the caption look,
    // and the window title follows it.
    void applyDialogLook(QWidget *background, QFrame *titleFrame, QAbstractButton *closeButton);
    // The close button's images alone (no focus, no dragging), without
    // connecting its click.
    void applyCloseButtonLook(QAbstractButton *closeButton);
    // The dialogs' text buttons: button images, text in the dialogs' blue
    // (grey when disabled); a press on them disarms dragging.
    void applyButtonLook(const QList<QAbstractButton *> &buttons);
    // A press on any of these buttons disarms dragging.
    void keepFromDragging(const QList<QAbstractButton *> &buttons);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_ptLast;
    bool m_bDragging = false;
};
