#pragma once
// One port tile of the rights dialog: a picture button above the port's
// name. Clicking the picture selects or deselects the tile (picture and
// name colour change); clicking the name does nothing. The dialog reads
// `selected` when the operator confirms.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class CWdtPortTile : public QWidget
{
    Q_OBJECT
public:
    // The four pictures of the rights dialog's tiles.
    struct Look
    {
        int labelWidth;
        const char *picture;          // not selected
        const char *selectedPicture;
    };

    CWdtPortTile(const Look &look, QWidget *parent);

    // Sets the name unless text is empty.
    void setName(const QString &text);
    QString name() const;
    // Sets the state and its look without emitting si_changeStyle.
    void setSelected(bool flag);
    QPushButton *picture() const { return pictureButton; }

    bool selected = false;
    int port = 0;

signals:
    void si_changeStyle(bool flag);

protected:
    // The picture button's click: the other state, told through si_changeStyle.
    void toggle();

private:
    void showState();

    Look m_look;
    QLabel *nameLabel;
    QPushButton *pictureButton;
};
