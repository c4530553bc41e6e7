// The header of the checker's cases: what it declares is not file-local.
#pragma once

#include <QObject>

class Sample
{
public:
    int count() const;
    static const int kDefault;

private:
    struct Cache;
    friend struct SampleSteps;
};

class SampleWorker;

int sampleFunction(int value);
