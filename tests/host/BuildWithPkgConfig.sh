#!/bin/sh
# Builds the host whose sources are in the current folder into ./app as README.md shows, with
# nothing but pkg-config's line for the installed framework that PKG_CONFIG_PATH names.
set -e
# README: begin
c++ -std=c++20 *.cpp -o app $(pkg-config --cflags --libs quelvarin)
# README: end
