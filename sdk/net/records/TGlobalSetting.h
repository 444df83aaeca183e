#pragma once
#include "sdk/net/records/RecordReader.h"

#include <string>

namespace pelmar {

// The global settings of the init reply.
struct TGlobalSetting {
    std::string P;   // image content domain
    std::string RD;  // click domain
    std::string V;   // video content domain
    int SessionPeriod = 0;  // seconds between active-time reports (stored as at least 10)
    // Own-ad banner layout sizes
    float Banner_IO_Screen_H = 0;
    float Banner_IO_Screen_W = 0;
    float Banner_Icon_H = 0;
    float Banner_Screen_H = 0;
    float Banner_Screen_W = 0;
    // Own-ad interstitial layout sizes
    float Inter_Icon_H = 0;
    float Inter_Screen_H = 0;
    float Inter_Screen_W = 0;

    void ReadFields(const RecordReader& in);
};

}  // namespace pelmar
