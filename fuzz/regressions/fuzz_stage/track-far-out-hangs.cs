BallPathList Clear
BallPathList Add
BallPath Add X = 1000000000000.0 Y = 5
BallPath Add X = 7 Y = 9
BallPath Add X = 70 Y = 90
