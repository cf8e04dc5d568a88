# Read by CTest before it runs any test (the top directory's TEST_INCLUDE_FILES): every test process
# inherits the variable, under which the network layer ends a process that asks for an address off
# this machine (src/platform/net/LoopbackOnly.h).
set(ENV{DINO_NET_LOOPBACK_ONLY} 1)
