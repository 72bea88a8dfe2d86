#pragma once

#include <QStringList>

// The monthly table built into the program, one row a month, oldest first.
QStringList BoundTable();
