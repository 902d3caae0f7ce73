@echo off
echo Running
cd \
ls -l
