#pragma once
// Pieces of a file path. Both "\" and "/" separate folders, so Windows-style paths kept in old settings
// and the native paths of this system split alike.

#include <QString>

// part: 1 drive, 2 folder with its final separator (-2 without), 3 drive and folder (-3 without),
// 4 base name, 5 extension with its dot (-5 without), 6 name and extension, 7 the path without its
// extension; any other part gives "". Never fails: a piece that cannot be taken is empty.
QString ParteDoCaminho(const QString& caminho, int parte);
