#pragma once
// The matrix scene: one cell per device output.

#include <QGraphicsScene>
#include <QStringList>

class CSceneMatrix : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit CSceneMatrix(QObject *parent = nullptr);

    // Enables the cells whose output port the list holds and disables the
    // others; a list without matching entries disables every cell.
    void setOutputLimit(const QStringList &outputs);
    QStringList outputLimit() const { return m_outputLimit; }

private:
    QStringList m_outputLimit;
};
