#pragma once
// Finding the files supplied beside the program.

#include <QString>

namespace datafiles {

// The path under which a supplied file is read. A name with a folder part is used as
// given. A bare name is looked for in the current directory first; when it is not there,
// beside the executable, then in the installed data folder. When it is found nowhere,
// the bare name itself is returned, so that the caller's error names the file the user knows.
QString locate(const QString &name);

} // namespace datafiles
