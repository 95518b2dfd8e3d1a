# Read by ctest before it runs a test: what every test's environment holds.

# No D-Bus session bus is launched for a test that finds none: launching one forks, and a child
# forked from a sanitized process with threads can deadlock before it execs, leaving the test stuck.
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
