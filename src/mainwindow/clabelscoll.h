#pragma once
// The scrolling title label of the title bar. Hidden; a double click asks
// for the title settings.

#include <QColor>
#include <QLabel>
#include <QTextCharFormat>

class QTextCharFormat;

class CLabelScoll : public QLabel
{
    Q_OBJECT
public:
    explicit CLabelScoll(QWidget *parent = nullptr);

signals:
    void MouseDoubleClicked(QString strTitle, QTextCharFormat *pFmt, int nHorOrVer, QColor fontColor,
                            QColor backgroundColor, int nSpeed, bool bShowTime);
};
