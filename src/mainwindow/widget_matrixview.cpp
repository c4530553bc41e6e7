// The main window's part of the matrix view: the zoom slider as the project
// load sets it, and the device's output reports for the output table.

#include "mainwindow/widget.h"

#include "ui_widget.h"

#include "matrix/coutmatrixportvalues.h"

#include <QSignalBlocker>

void Widget::showMatrixZoomOnSlider(int zoom)
{
    const QSignalBlocker quiet(ui->scaleSlider);
    setScaleSliderValue(zoom);
}

COutMatrixPortValues *Widget::outputPortValues()
{
    if (!m_pOutputPortValues)
        m_pOutputPortValues = new COutMatrixPortValues(this);
    return m_pOutputPortValues;
}

void Widget::sl_updateOutputTemperature(int nFirstPort, int nLastPort, float fTemperature)
{
    outputPortValues()->queueTemperature(nFirstPort, nLastPort, fTemperature);
}
