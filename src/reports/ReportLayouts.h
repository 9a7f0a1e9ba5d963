/*
 * Declares one layout function for each report in the catalogue. All of them share one signature:
 * the document to append to, the rows fetched for that report and the report environment, which
 * carries its formats, page size and title box. Because they only append, several reports can be
 * laid into one document one after another. Each group is defined in the source file named in the
 * comment above it.
 */
#pragma once

#include "reports/Catalogue.h"

namespace hb::reports {

// The layouts of the catalogue's reports, each appending its report to the document; the rows
// must be kept by the document. Each family is written in its own file.

// TripReports.cpp
void layTrips(Document& doc, const Rows& rows, const ReportEnv& env);
void layTripPlan(Document& doc, const Rows& rows, const ReportEnv& env);
void layWaypoints(Document& doc, const Rows& rows, const ReportEnv& env);

// CrewListReport.cpp
void layCrewList(Document& doc, const Rows& rows, const ReportEnv& env);

// MaintenanceReports.cpp
void layMaint(Document& doc, const Rows& rows, const ReportEnv& env);
void laySchedMaint(Document& doc, const Rows& rows, const ReportEnv& env);

// FuelReport.cpp
void layFuel(Document& doc, const Rows& rows, const ReportEnv& env);

// InventoryReports.cpp
void layGeneralInventory(Document& doc, const Rows& rows, const ReportEnv& env);
// Charts, videos, audios, books and galley each have a layout of their own, defined in the same
// file as the general inventory.
void layCharts(Document& doc, const Rows& rows, const ReportEnv& env);
void layVideos(Document& doc, const Rows& rows, const ReportEnv& env);
void layAudios(Document& doc, const Rows& rows, const ReportEnv& env);
void layBooks(Document& doc, const Rows& rows, const ReportEnv& env);
void layGalley(Document& doc, const Rows& rows, const ReportEnv& env);

// VesselReport.cpp
void layVessel(Document& doc, const Rows& rows, const ReportEnv& env);

// ContactReports.cpp
void layBoats(Document& doc, const Rows& rows, const ReportEnv& env);
void layGuests(Document& doc, const Rows& rows, const ReportEnv& env);
void layCrew(Document& doc, const Rows& rows, const ReportEnv& env);
void laySuppliers(Document& doc, const Rows& rows, const ReportEnv& env);
void layServices(Document& doc, const Rows& rows, const ReportEnv& env);

// BatteryReport.cpp
void layBattery(Document& doc, const Rows& rows, const ReportEnv& env);

// UsageReports.cpp
void layGeneratorUsage(Document& doc, const Rows& rows, const ReportEnv& env);
void layWatermakerUsage(Document& doc, const Rows& rows, const ReportEnv& env);

// PlanningReports.cpp
void layProjects(Document& doc, const Rows& rows, const ReportEnv& env);
void layShopping(Document& doc, const Rows& rows, const ReportEnv& env);
void layReminders(Document& doc, const Rows& rows, const ReportEnv& env);

// ExpenseReport.cpp
void layExpenses(Document& doc, const Rows& rows, const ReportEnv& env);

} // namespace hb::reports
