#pragma once

#include "vessel/VesselRecord.h"

#include <QDateTime>

namespace hb {

class LogConnection;

// The hours of each machine as the log gives them, for the logs that schedule work by hours:
// the engines' current hours from the vessel record; a generator set's or the watermaker's
// total run time, its starting hours included, with a run still going (one without a stop
// date) counted up to `now`.
double machineHours(LogConnection& log, Machine machine, const QDateTime& now);

// Both generator sets together, as the latest trip's generator total counts them.
double generatorHours(LogConnection& log, const QDateTime& now);

} // namespace hb
