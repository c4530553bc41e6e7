#include "mainwindow/clabelscoll.h"

CLabelScoll::CLabelScoll(QWidget *parent) : QLabel(parent) {}
