#pragma once
// A font of one point size (and weight, -1 for the default) for a family that may change (it can follow the
// language), kept while the family stays: building a font anew for each use
// makes the toolkit look its glyphs up again.

#include <QFont>
#include <QString>

class CKeptFont
{
public:
    explicit CKeptFont(int pointSize, int weight = -1) : m_pointSize(pointSize), m_weight(weight) {}

    const QFont &of(const QString &family)
    {
        if (!m_made || family != m_family) {
            m_family = family;
            m_font = QFont(family, m_pointSize, m_weight);
            m_made = true;
        }
        return m_font;
    }

private:
    int m_pointSize;
    int m_weight;
    bool m_made = false;
    QString m_family;
    QFont m_font;
};
