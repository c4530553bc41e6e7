#include "mainwindow/caboutdialog.h"

CAboutDialog::CAboutDialog(QWidget *parent) : QDialog(parent) {}
