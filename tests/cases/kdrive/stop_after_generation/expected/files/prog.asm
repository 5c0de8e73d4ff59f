* generated
