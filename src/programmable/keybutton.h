#pragma once
// A programmable command button: a push button that reports its own caption
// when clicked.

#include <QPushButton>
#include <QString>

class keyButton : public QPushButton
{
    Q_OBJECT
public:
    explicit keyButton(QWidget *parent = nullptr);

    // Connects clicked() to on_clicked().
    void connectClicked();

signals:
    void keyClicked(QString msg);

public slots:
    void on_clicked();
};
