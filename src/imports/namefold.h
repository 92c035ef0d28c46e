#pragma once

#include <QString>

namespace rw::imports {

// Names compared without regard to case, for every letter ("ÉMILE" is
// "Émile"): the full Unicode case folding, done once per name.
inline QString foldedName(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace rw::imports
