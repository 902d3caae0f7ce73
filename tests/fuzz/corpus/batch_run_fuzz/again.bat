echo once
x 0000
