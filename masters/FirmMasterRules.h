#pragma once
// The firms of the installation (mst_Firm of the system file): a new firm's
// defaults, the checks before a firm is saved or deleted, the confirmation
// word for deleting a firm, and the open firm's header values read from its row.
#include <filesystem>
#include <string>

#include "framework/UserLogin.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

extern const char* const kFirmAlreadyExists;      // "This Firm Already Exists"
extern const char* const kCanNotDeleteActiveFirm;  // "Can Not Delete Active Firm"
// kInvalidPassword ("Invalid Password") is the login's, framework/UserLogin.h.
extern const char* const kFirmGSTINInvalid;        // "Firm GSTN Invalid or Missing"
extern const char* const kGSTINNotMatchState;      // "GSTIN Not Match with State"

// Captions and the required address line of the firm row.
void PrepareFirmFields(TDataSet& firm);
// Bill options a new firm starts with; the firm setup changes them later.
void SetFirmNewRecordDefaults(TDataSet& firm);

// True when another firm (FirmID other than firmID; 0 for a new firm) has this name.
bool FirmNameExists(TConnection& system, const std::string& firmName, long long firmID);
// The refusal text for the firm row about to be saved, empty when it may be saved:
// a blank name or first address line, a duplicate name, or a GSTIN that is malformed or not of the chosen state
// (an empty GSTIN is allowed: not every firm is registered).
std::string FirmSaveRefusal(TConnection& system, TDataSet& firm);

// The refusal text for deleting firm firmID, empty when it may go: only the
// open firm is refused.
std::string FirmDeleteRefusal(long long firmID, long long currentFirmID);

// The open firm's header globals from its mst_Firm row (the list's current row,
// which carries the key as mainID).
void RefreshFirmGlobalsFromRow(TDataSet& firm);

}  // namespace tarn
