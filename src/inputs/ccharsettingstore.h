#pragma once
// The character-overlay settings of the project: row 1 of CCharSetting
// (colour as "#rrggbb", position, character size and whether the overlay
// is shown).

#include <QColor>
#include <QString>

struct CharSettingRecord
{
    QColor color{0, 0, 0};
    int posX = 0;
    int posY = 0;
    int width = 16;
    int height = 16;
    bool shown = false;
};

class CCharSettingStore
{
public:
    // False when the project cannot be read or holds no row 1; record is then
    // left as it was. A colour text that names no colour reads as black.
    static bool load(const QString &projectFile, CharSettingRecord &record);
    // Updates row 1, or inserts it when missing, in one transaction; false
    // (and the file unchanged) when that fails.
    static bool save(const QString &projectFile, const CharSettingRecord &record);
};
