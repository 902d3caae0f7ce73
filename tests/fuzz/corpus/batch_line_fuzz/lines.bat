@echo off
rem a comment
cd \DOS
C:
echo Hello, world
edit readme.txt
