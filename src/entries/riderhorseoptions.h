#pragma once

#include "registerrows.h"

#include <QFlags>
#include <QString>
#include <optional>

namespace rw {

// The commands of the rider and horse forms that a caller may hide.
// Navigation is Next and Prior on the rider form, and first, prior, next
// and last on the horse form.
enum class FormCommand {
    Navigation = 0x01,
    Edit = 0x02,
    Insert = 0x04,
    Delete = 0x08,
};
Q_DECLARE_FLAGS(FormCommands, FormCommand)
Q_DECLARE_OPERATORS_FOR_FLAGS(FormCommands)

// How a caller opens the rider form.
struct RiderFormOptions {
    qint64 currentRider = 0;    // the rider shown first; 0 or unknown: the first of the register
    bool deleteAllowed = false; // "&Delete" shown (the register and duplicates windows)
    bool startOnNewRow = false; // an insert starts as the form opens
    // Taken by the first insert and gone afterwards: the surname, first
    // name and the BD, TB and RC numbers of the new rider.
    std::optional<RiderRow> prefill;
    FormCommands hidden;        // commands the caller hides
    QString caption;            // empty: the form's own caption
};

// How a caller opens the horse form.
struct HorseFormOptions {
    qint64 currentHorse = 0;
    bool deleteAllowed = false;
    bool startOnNewRow = false;
    // Taken by the first insert and gone afterwards: the name, BD number and
    // passport number of the new horse.
    std::optional<HorseRow> prefill;
    FormCommands hidden;
    QString caption;
};

} // namespace rw
