#pragma once
// The live database handles of the running program: the system file, the open
// firm-year data file, the reference file, the scratch file and the working
// copy of the flexible reports. They live as long as the program; opening
// another firm or year re-points Conn_Data.
#include "platform/Connection.h"

namespace tarn {

struct TMainConnections {
  TConnection Conn;
  TConnection Conn_Data;
  TConnection Conn_Lib;
  TConnection Conn_Temp;
  TConnection Conn_Flex;
};

TMainConnections& MainConnections();

}  // namespace tarn
