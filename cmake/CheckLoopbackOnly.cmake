# cmake -P CheckLoopbackOnly.cmake, run as a test: fails unless CTest gave the test the variable of
# LoopbackOnlyTests.cmake, so a test run that could reach the network does not pass unnoticed.
if(NOT "$ENV{DINO_NET_LOOPBACK_ONLY}" STREQUAL "1")
  message(FATAL_ERROR "DINO_NET_LOOPBACK_ONLY is \"$ENV{DINO_NET_LOOPBACK_ONLY}\" in a test, not 1: "
                      "CTest did not read cmake/LoopbackOnlyTests.cmake, and tests may reach the network")
endif()
