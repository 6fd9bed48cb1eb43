extends Node2D
# With PELMORA_LAUNCH_NS, prints when the first frame was shown and when the last frame ended, as pelmora does.

var frames = 0

func _process(_delta):
	frames += 1
	if frames == 2:  # the first frame has been presented by now
		var launch = OS.get_environment("PELMORA_LAUNCH_NS")
		if launch != "":
			var t = OS.get_system_time_msecs() * 1000000
			printerr("first frame shown %.1f ms after launch" % ((t - int(launch)) / 1e6))
			printerr("last frame ended at %d ns" % t)
		get_tree().quit()
