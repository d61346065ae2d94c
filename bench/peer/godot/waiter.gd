extends Node
# Waits 0.1 s over and over, as the Homeday twin's sequence does.
var resumes = 0

func _ready():
	run()

func run():
	while true:
		yield(get_tree().create_timer(0.1), "timeout")
		resumes += 1
