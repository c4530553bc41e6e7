#pragma once
// Which parts of the project changed since it was last opened, saved or exported.

class CProjectModified
{
public:
    CProjectModified();
    void clear();
    bool any() const;

    bool inputsModified = false;
    bool outputsModified = false;
    bool wallsModified = false;
    bool groupsModified = false;
    bool matrixPlansModified = false;
    bool jointPlansModified = false;
};
