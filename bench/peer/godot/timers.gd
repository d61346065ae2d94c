extends SceneTree
# 10,000 nodes each waiting 0.1 s in a loop: time per frame and per resume.
const N = 10000
const WARM = 30
const FRAMES = 600
var frame = 0
var start = 0
var nodes = []

func _init():
	var script = load("res://waiter.gd")
	for i in N:
		var n = Node.new()
		n.set_script(script)
		root.add_child(n)
		nodes.append(n)

func total():
	var r = 0
	for n in nodes:
		r += n.resumes
	return r

var before = 0

func _idle(_delta):
	frame += 1
	if frame == WARM:
		start = OS.get_ticks_usec()
		before = total()
	elif frame == WARM + FRAMES:
		var us = OS.get_ticks_usec() - start
		var resumes = total() - before
		print("RESULT timers ms_per_frame %f" % (us / 1000.0 / FRAMES))
		print("RESULT timers ns_per_resume %f" % (us * 1000.0 / resumes))
		quit()
	return false
