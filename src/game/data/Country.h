#pragma once
#include <string>

// The geolocation service's answer, field by field; a field the answer lacks stays empty.
struct Country {
  std::string businessName, businessWebsite, city, continent, country_name, countryCode, ipName, ipType, isp, lat,
      lon, org, query, region, status;
};
